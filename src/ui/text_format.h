// Table texts that carry number slots ("Stage %d", "%d:%02d:%02d"). The table is content a translator edits, so it
// is never handed to printf: only %d slots, optionally with a zero-padded width ("%02d"), are filled, from the
// given integers in order; "%%" is a percent sign; any other % sequence, and a slot with no integer left, is
// written as it stands.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace dorvy {

std::string fillIntegers(std::string_view format, std::initializer_list<long long> values);

}  // namespace dorvy
