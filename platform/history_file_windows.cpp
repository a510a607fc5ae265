#include "platform/history_file.h"

// The registry keeps the history beside the settings.
std::unique_ptr<HistoryFile> OpenHistoryFile()
{
    return nullptr;
}
