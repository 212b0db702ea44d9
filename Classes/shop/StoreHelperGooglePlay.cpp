/*
 * Accepts a price request and returns at once, calling neither callback.
 */
#include "shop/StoreHelperGooglePlay.h"

void StoreHelperGooglePlay::requestProductInfos(const std::vector<std::string>&, StartCallback, ResultCallback) {}
