/*
 * Writes the URL to the log and opens nothing.
 */
#include "platform/services/null/NullUrlOpener.h"

#include "platform/core/Log.h"

namespace vandrel {

void NullUrlOpener::OpenUrl(const std::string& url) { Log::Info("URL opener (none): open " + url); }

}  // namespace vandrel
