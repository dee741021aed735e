#pragma once

// The process-wide interface resources the last editor lets go: the settings file, the shared popup
// look-and-feel, the typefaces, the image cache and the browser's category art.
void releaseSharedUiResources();
