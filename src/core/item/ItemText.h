/// Pieces of the texts about items and money. Engine thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class KItem;

/// Inserts "<enter>" wherever a line would exceed `nLineLength` visible characters.
std::string BreakItemText(std::string_view text, int nLineLength);

/// An amount in taels, from 10,000 on in tens of thousands and a rest.
std::string MoneyText(int64_t nAmount);

/// The coloured name of the element that generates `nSeries`; empty when that is no element.
std::string_view ReturnSupportSeries(int nSeries);

/// Appends the price that the item's owner asks in a stall, if he asks one.
void KItemAppendPriced(const KItem& item, std::string& text);
