// The display tests' golden-image helper, shared rather than copied.
#include "rt_display/Golden.cpp"  // NOLINT(bugprone-suspicious-include)
