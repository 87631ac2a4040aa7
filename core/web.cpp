// The game's title and number, the scramble keyword, the browser, the web request and the
// user's login name.
#include <cstdio>
#include "core/VELKCore.h"

void VELKCore::SetKeyword(std::string key) { snprintf(GameKey, sizeof GameKey, "%s", key.c_str()); }
