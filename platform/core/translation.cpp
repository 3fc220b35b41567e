#include "translation.h"

#include <vector>

#include "component.h"

namespace TranslationRegistry {
namespace {

// Every entry stands before the entries of its base classes, so the first match is the most
// derived one.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

bool SameClass(const Entry& a, const Entry& b) { return a.isBaseOf(b.throwPointer) && b.isBaseOf(a.throwPointer); }

} // namespace

void Add(Entry entry) {
    std::vector<Entry>& entries = Entries();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (SameClass(*it, entry)) {
            *it = std::move(entry);
            return;
        }
        if (it->isBaseOf(entry.throwPointer)) {
            entries.insert(it, std::move(entry));
            return;
        }
    }
    entries.push_back(std::move(entry));
}

} // namespace TranslationRegistry

const TTranslator* FindTranslator(TComponent& component) {
    for (const TranslationRegistry::Entry& entry : TranslationRegistry::Entries())
        if (entry.matches(component)) return &entry.translate;
    return nullptr;
}
