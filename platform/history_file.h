#pragma once

#include "platform/durable_file.h"

#include <memory>
#include <string>

// The file that keeps the history apart from the settings.
class HistoryFile
{
public:
    virtual ~HistoryFile() = default;
    virtual FileReading Read(std::string* bytes) = 0;
    // Replaces the whole file durably; false leaves the old one as it was.
    virtual bool Replace(const std::string& bytes) = 0;
};

// The history's own file; null where the history stays among the settings.
std::unique_ptr<HistoryFile> OpenHistoryFile();
