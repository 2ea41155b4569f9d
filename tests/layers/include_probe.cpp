// Compiled by the layer tests with one target's include paths: whether the
// header named by PROBE_HEADER can be found shows what that target may see.
#include PROBE_HEADER
