#include <gtest/gtest.h>

#include <vector>

#include "iterator.h"

namespace {

CRecordList<int> Numbers(std::initializer_list<int> values) {
    CRecordList<int> list;
    for (int v : values) list.push_back(std::make_unique<int>(v));
    return list;
}

// The values a forward walk visits, as every caller walks.
std::vector<int> Walk(CIterator<int>& it) {
    std::vector<int> seen;
    for (it.First(); !it.IsDone(); it.Next()) seen.push_back(*it.CurrentItem());
    return seen;
}

} // namespace

TEST(CIterator, EmptyListIsDoneAtOnce) {
    const CRecordList<int> empty;
    CIteratorPtr<int> it = MakeIterator(empty);
    EXPECT_TRUE(it->IsDone());
    it->First();
    EXPECT_TRUE(it->IsDone());
    EXPECT_EQ(it->CurrentItem(), nullptr);
    EXPECT_EQ(it->Recount(), 0);

    CIterator<int> noList(nullptr);
    EXPECT_TRUE(noList.IsDone());
    EXPECT_EQ(noList.CurrentItem(), nullptr);
    EXPECT_EQ(noList.Recount(), 0);
}

TEST(CIterator, WalksThreeRecordsBothWays) {
    const CRecordList<int> list = Numbers({1, 2, 3});
    CIteratorPtr<int> it = MakeIterator(list);
    EXPECT_EQ(*it->CurrentItem(), 1);
    EXPECT_EQ(Walk(*it), (std::vector<int>{1, 2, 3}));

    // Past the end: done, nothing current, and Previous does nothing.
    EXPECT_TRUE(it->IsDone());
    EXPECT_EQ(it->CurrentItem(), nullptr);
    it->Previous();
    EXPECT_TRUE(it->IsDone());

    std::vector<int> back;
    for (it->Last(); !it->IsDone(); it->Previous()) back.push_back(*it->CurrentItem());
    EXPECT_EQ(back, (std::vector<int>{3, 2, 1}));
}

TEST(CIterator, RecountSeesTheListAsItIsNow) {
    CRecordList<int> list = Numbers({1, 2, 3});
    CIterator<int> it(&list);
    list.push_back(std::make_unique<int>(4));
    EXPECT_EQ(Walk(it), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(it.Recount(), 4);
    EXPECT_TRUE(it.IsDone());
    EXPECT_EQ(Walk(it), (std::vector<int>{1, 2, 3, 4}));

    // A list that shrank under the iterator yields no record beyond its end instead of reading past it.
    list.resize(1);
    it.Last();
    EXPECT_EQ(it.CurrentItem(), nullptr);
}
