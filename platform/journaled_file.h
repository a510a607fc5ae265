#pragma once

#include "platform/durable_file.h"

#include <wx/string.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A file with a journal beside it ("<name>.journal") that gets each change as a line when it happens, the
// lines being folded into the file now and then. The journal's first line names the version of the file
// it was begun for: a journal of a file replaced since was folded already and is dropped, so that a fold
// cut short between its two writes neither loses nor doubles a line. Two running copies take turns on both.
class JournaledFile
{
public:
    // Given what the file holds and the journal's whole lines for it; true with the file's new text in
    // newText, false to leave the file as it is.
    using Folding = std::function<bool(FileReading reading, const std::string& bytes,
                                       const std::vector<std::string>& journalLines, std::string* newText)>;

    virtual ~JournaledFile() = default;
    // Adds the lines, each with its line end, to the journal durably; false when they are not on disk.
    virtual bool Append(const std::string& lines) = 0;
    // Gives the file and its journal's lines to folding; when that gives the file's new text, replaces the
    // file and drops the journal, otherwise leaves both as they are (a journal of a file replaced since is
    // dropped). A file that cannot be read is left alone with its journal, and so is a file that could not
    // be replaced. True when the file is in place and, with its journal, holds what was appended.
    virtual bool Fold(const Folding& folding) = 0;
};

// The file of this name in the folder; its journal's first line starts with the title.
std::unique_ptr<JournaledFile> OpenJournaledFile(const wxString& folder, const wxString& name,
                                                 const std::string& journalTitle);

// A journal's first line: the title, a blank and the name of the file's version (no blank, no line end).
std::string JournalFirstLine(const std::string& title, const std::string& base);

struct JournalLines
{
    // Empty when the first line is not a journal's of this title.
    std::string base;
    // The whole lines after the first, without their ends: a last line without its end was cut short
    // while it was written.
    std::vector<std::string> lines;
};
JournalLines ParseJournalLines(const std::string& text, const std::string& title);
