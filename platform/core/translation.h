#pragma once

#include <functional>
#include <string>

class TComponent;

// The interface font of a language as a translated component receives it.
struct TInterfaceFont {
    std::string Name;  // empty: no interface font, components keep their font name
    int Charset = 1;
    bool Bold = true;
    int Size = -1;     // in points when above 0, else the component keeps its size
};

// What one component receives when its form is translated.
struct TTranslation {
    const std::string* Caption = nullptr;  // the text of its Tag when the Tag lies in 1..1999
    const std::string* Hint = nullptr;     // the text of −Tag when the Tag is negative
    const TInterfaceFont& Font;
};

using TTranslator = std::function<void(TComponent& component, const TTranslation& translation)>;

// How a component class takes its texts and the interface font. A component gets the
// translator of the most derived class registered for it, whatever the order of registration;
// registering a class again replaces its translator.
template <class T>
void RegisterTranslator(std::function<void(T& component, const TTranslation& translation)> translate);

// The translator for the component's class, or nullptr when none of its classes registered one.
const TTranslator* FindTranslator(TComponent& component);

namespace TranslationRegistry {

struct Entry {
    bool (*matches)(TComponent&);
    void (*throwPointer)();          // throws a null pointer of the registered class
    bool (*isBaseOf)(void (*)());    // whether a pointer thrown there converts to this class
    TTranslator translate;
};

void Add(Entry entry);

template <class T>
bool Matches(TComponent& component) {
    return dynamic_cast<T*>(&component) != nullptr;
}

template <class T>
void ThrowPointer() {
    throw static_cast<T*>(nullptr);
}

// A handler for U* catches a thrown T* exactly when U is a public base of T (or T itself).
template <class U>
bool IsBaseOf(void (*throwPointer)()) {
    try {
        throwPointer();
    } catch (U*) {
        return true;
    } catch (...) {
    }
    return false;
}

} // namespace TranslationRegistry

template <class T>
void RegisterTranslator(std::function<void(T& component, const TTranslation& translation)> translate) {
    using namespace TranslationRegistry;
    Add({&Matches<T>, &ThrowPointer<T>, &IsBaseOf<T>,
         [translate](TComponent& component, const TTranslation& translation) {
             translate(static_cast<T&>(component), translation);
         }});
}
