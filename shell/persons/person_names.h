#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class TDataCollection;

// Hands over a person's first and last name; the texts are valid during the call.
using TPersonNameReader = std::function<void(std::string_view first, std::string_view last)>;

// The names of every person in the order of the names (no group), or those of the group's members
// in the group's order, read in one pass without making any the current record.
void ReadPersonNames(TDataCollection& tables, const std::optional<std::string>& group, const TPersonNameReader& name);
