/*
 * Tests of the CContract checks and the CException records they raise. Checked re-exports Require,
 * Ensure and Check so the tests can call them as static members. The store of old values is
 * reached through StoreOld and FetchOld. A failed check is expected to raise its own subclass of
 * CException, which is also a std::exception carrying message, file, line, timestamp and fixed
 * project texts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>

#include "contract.h"
#include "exceptions.h"

namespace {

// Opens the checks of the contract base to the test.
class Checked : public CContract {
public:
    using CContract::Check;
    using CContract::Ensure;
    using CContract::Require;
};

} // namespace

// A second StoreOld under the same name overwrites the first, and a name never stored reads as 0.
TEST(CContract, OldValuesKeepOneEntryPerName) {
    Checked c;
    EXPECT_EQ(c.FetchOld("Add_count"), 0);
    c.StoreOld("Add_count", 3);
    c.StoreOld("Add_count", 4);
    c.StoreOld("Other", 7);
    EXPECT_EQ(c.FetchOld("Add_count"), 4);
    EXPECT_EQ(c.FetchOld("Other"), 7);
    EXPECT_EQ(c.FetchOld("Never"), 0);
}

TEST(CContract, ChecksRaiseExactlyWhenFalse) {
    struct Case {
        const char* name;
        std::function<void(bool)> check;
        // All three exceptions are caught as CException, so each case tells its subclass apart
        // with a dynamic_cast.
        std::function<bool(const CException&)> isItsClass;
    };
    const Case cases[] = {
        {"Require", [](bool ok) { Checked::Require(ok, "m"); },
         [](const CException& e) { return dynamic_cast<const CRequire*>(&e) != nullptr; }},
        {"Ensure", [](bool ok) { Checked::Ensure(ok, "m"); },
         [](const CException& e) { return dynamic_cast<const CEnsure*>(&e) != nullptr; }},
        {"Check", [](bool ok) { Checked::Check(ok, "m"); },
         [](const CException& e) { return dynamic_cast<const CCheck*>(&e) != nullptr; }},
    };
    for (const Case& c : cases) {
        EXPECT_NO_THROW(c.check(true)) << c.name;
        try {
            c.check(false);
            ADD_FAILURE() << c.name << " did not raise";
        } catch (const CException& e) {
            EXPECT_TRUE(c.isItsClass(e)) << c.name;
        }
    }
}

TEST(CException, CarriesTheRecordOfItsCheck) {
    // The Require call sits two lines below, and the record must hold that line, so moving either
    // line breaks the match.
    const int line = __LINE__ + 2;
    try {
        Checked::Require(false, "Can't make connection");
        FAIL();
    } catch (const std::exception& e) {
        const auto* k = dynamic_cast<const CException*>(&e);
        ASSERT_NE(k, nullptr);
        EXPECT_STREQ(e.what(), "Can't make connection");
        EXPECT_EQ(k->Message(), "Can't make connection");
        EXPECT_EQ(k->Function(), "AstroFunction");
        EXPECT_EQ(k->Project(), "Corvane");
        EXPECT_EQ(k->Line(), line);
        EXPECT_EQ(k->File(), "contract_test.cpp");
        EXPECT_EQ(k->Author(), CDiagnostics::AuthorText());
        // The expected form is two-digit hours, minutes and seconds, each followed by a letter,
        // for example "09 H 30 M 05 S".
        EXPECT_TRUE(std::regex_match(k->TimeStamp(), std::regex(R"(\d\d H \d\d M \d\d S)"))) << k->TimeStamp();
    }
}
