// Any program path through the autostart entry: the Exec line written into the
// entry must keep the entry's lines intact and parse back to exactly the path and
// the switch. Any text given to the Exec parser must not break it either.
#include "platform/desktop_entry.h"
#include "tests/fuzz/fuzz_support.h"

#include <wx/tokenzr.h>

#include <string>
#include <vector>

namespace
{
void CheckRoundTrip(const wxString& path)
{
    const wxString execLine = DesktopExecLine(path, "-s");
    const wxArrayString lines = wxStringTokenize(DesktopEntryText(execLine), "\n", wxTOKEN_RET_EMPTY_ALL);
    // Seven lines and the empty rest after the last line break.
    if (lines.size() != 8 || lines[3] != "Exec=" + execLine || !lines[4].StartsWith("TryExec="))
        FuzzFailure("the path broke the lines of the desktop entry", {path, execLine});
    const std::vector<wxString> arguments = ParseDesktopExecLine(lines[3].Mid(5));
    if (arguments.size() != 2 || arguments[0] != path || arguments[1] != "-s")
        FuzzFailure("the Exec line does not give back the path and the switch", {path, execLine});
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartToolkitForFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // A file path never holds a NUL character.
    const wxString path = TextWithoutNul(bytes);
    CheckRoundTrip(path);
    const std::vector<wxString> arguments = ParseDesktopExecLine(FieldText(bytes));
    (void)arguments;
    return 0;
}
