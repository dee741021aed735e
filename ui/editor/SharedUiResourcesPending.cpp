// Stand-in until the library's own releaseSharedUiResources is merged; this file then goes.
#include "ui/editor/SharedUiResources.h"
void releaseSharedUiResources() {}
