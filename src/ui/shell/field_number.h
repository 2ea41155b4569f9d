#pragma once

// The numeric reading of a form editor field's text, shared by every screen
// that reads numbers out of the editor.

#include <string_view>

namespace shell {

// The decimal number in `text`: an optional sign, digits and one decimal
// point, with spaces anywhere ignored. Reading stops at the first character
// that cannot continue the number; a text without a number gives 0.
// "7" -> 7, " -3.5" -> -3.5, "1 2" -> 12, "" -> 0.
float FieldNumber(std::string_view text);

}  // namespace shell
