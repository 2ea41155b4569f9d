// Compiled by the colour test: a role whose background the text screen
// cannot show (above 7) must not compile.
#include "platform/colour.h"

constexpr platform::Colour kProbe = platform::colours::Role(4, PROBE_BACKGROUND);
