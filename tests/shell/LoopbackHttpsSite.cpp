// The loopback site's certificate is trusted before any test starts a web view.
#include "tests/shell/LoopbackHttpsSite.h"

namespace {
[[maybe_unused]] const bool gTrusted = (LoopbackHttpsSite::Shared(), true);
}
