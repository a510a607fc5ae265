#include "platform/history_file.h"

#include "platform/xdg_folders.h"

namespace
{
class XdgHistoryFile : public HistoryFile
{
public:
    explicit XdgHistoryFile(const wxString& path) : m_path(path) {}

    FileReading Read(std::string* bytes) override { return ReadWholeFile(m_path, bytes); }

    bool Replace(const std::string& bytes) override { return ReplaceFileDurably(m_path, bytes); }

private:
    wxString m_path;
};
}

std::unique_ptr<HistoryFile> OpenHistoryFile()
{
    return std::make_unique<XdgHistoryFile>(XdgStateHome() + "/quelmar/history");
}
