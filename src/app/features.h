#pragma once

// The program's feature table: every menu item with its code, what it opens
// and the screen it starts. This is the one place that knows every feature.

#include "shell/feature_table.h"

namespace app {

// The rows of the six pull-downs in menu order, and the "View Teams" title.
const shell::FeatureTable& Features();

}  // namespace app
