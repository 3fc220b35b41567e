#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

class TComponent;
class TMainMenu;
class TMenuItem;

// The fourteen language items smLngv1..smLngv14 as LanguageItems[1..14]; entry 0 is unused.
constexpr int LanguageItemCount = 14;
using TLanguageItems = std::array<TMenuItem*, LanguageItemCount + 1>;
// The name of language item i (1..14).
std::string LanguageItemName(int i);

// The main window's menu bar with every item of the program's commands: names, design captions,
// shortcuts, check and radio kinds and help numbers. The items do nothing until their commands
// are installed. Every item is owned by owner, so that owner finds it by its name.
TMainMenu* BuildMainMenu(TComponent& owner);

// Gives every item of the menu that has a caption token (the fourteenth language item has none)
// the text of its token; an item whose text is empty shows its design caption.
void LocaliseMenuCaptions(const TComponent& owner, const std::function<std::string(int token)>& text);

// The caption that the item has in the form.
std::string MenuDesignCaption(std::string_view name);

// The item of that name among owner's components; std::logic_error when there is none.
TMenuItem& MenuItemNamed(const TComponent& owner, std::string_view name);
