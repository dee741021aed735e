#pragma once

// Pictures drawn ahead on a worker thread and handed to the message thread: rescaled and tinted
// images, layers laid over a window, decoded assets. A worker draws only into images it owns alone
// and reads copies it was given; it never touches a kept cache, a component or the processor.
#include "ui/render/AheadPictures.h"
#include "ui/render/FlightStorageAhead.h"
#include "ui/render/ImageDecodeAhead.h"
#include "ui/render/PixelsAhead.h"
#include "ui/render/KeyedPicturesWorker.h"
#include "ui/render/LatestJobWorker.h"
#include "ui/render/ListedPicturesWorker.h"
#include "ui/render/WorkerThread.h"
