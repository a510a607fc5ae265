/*
 * Writes and reads the Exec lines of desktop entries, which carry two layers of encoding: argument
 * quoting inside, the file's string escapes outside. Writing quotes first and escapes last;
 * ParseDesktopExecLine undoes the layers in the opposite order. DesktopEntryText and
 * RetargetedDesktopEntry both parse the finished Exec value to learn the plain program path, so
 * TryExec and Exec name the same file.
 */
#include "platform/desktop_entry.h"

namespace
{

// Values of a desktop entry are single lines; these escapes keep them so.
wxString EscapeDesktopString(const wxString& value)
{
    wxString escaped;
    for (wxUniChar c : value)
    {
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '\n')
            escaped += "\\n";
        else if (c == '\t')
            escaped += "\\t";
        else if (c == '\r')
            escaped += "\\r";
        else
            escaped += c;
    }
    return escaped;
}

// Takes the text pair by pair, so an escaped backslash cannot start another escape: the stored
// characters \\n give a backslash and an n, not a line break. A lone backslash at the end is kept.
wxString UnescapeDesktopString(const wxString& value)
{
    wxString text;
    for (wxString::const_iterator it = value.begin(); it != value.end(); ++it)
    {
        wxString::const_iterator next = it + 1;
        if (*it != '\\' || next == value.end())
        {
            text += *it;
            continue;
        }
        const wxUniChar c = *next;
        if (c == 's')
            text += ' ';
        else if (c == 'n')
            text += '\n';
        else if (c == 't')
            text += '\t';
        else if (c == 'r')
            text += '\r';
        else if (c == '\\')
            text += '\\';
        else
        {
            // An unknown escape stays as it was written, as launchers keep it.
            text += '\\';
            text += c;
        }
        // Skips the second character of the pair; the loop's own step then moves past it.
        it = next;
    }
    return text;
}

bool IsExecSeparator(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

bool IsQuotedEscape(wxUniChar c)
{
    return c == '"' || c == '`' || c == '$' || c == '\\';
}

} // namespace

// For example, the argument 5%$x becomes "5%%\$x", quotes included.
wxString QuoteDesktopExecArgument(const wxString& argument)
{
    wxString quoted = "\"";
    for (wxUniChar c : argument)
    {
        if (IsQuotedEscape(c))
            quoted += '\\';
        else if (c == '%')
            quoted += '%';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

// The program file goes through both layers: /opt/a$b is quoted to "/opt/a\$b" and then stored as
// "/opt/a\\$b". The arguments are not quoted here, so the caller must pass them ready for Exec;
// they only get the string escapes.
wxString DesktopExecLine(const wxString& executable, const wxString& arguments)
{
    wxString line = QuoteDesktopExecArgument(executable);
    if (!arguments.empty())
        line += " " + arguments;
    return EscapeDesktopString(line);
}

wxString DesktopEntryText(const wxString& execLine)
{
    // A desktop skips the entry once the program it starts is gone.
    const std::vector<wxString> arguments = ParseDesktopExecLine(execLine);
    // TryExec is a plain string, not a command line: it takes the unquoted path with string
    // escapes only. An Exec value that gives no arguments leaves the key out.
    const wxString tryExec = arguments.empty() ? wxString() : "TryExec=" + EscapeDesktopString(arguments[0]) + "\n";
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Korbeq Simple Calculator\n"
           "Exec=" + execLine + "\n" +
           tryExec +
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

// Copies the entry line by line and replaces only the keys of the main group, so an Exec key in
// another group, such as a desktop action, stays as it was.
wxString RetargetedDesktopEntry(const wxString& entryText, const wxString& execLine)
{
    const std::vector<wxString> wanted = ParseDesktopExecLine(execLine);
    // Without a program to start, whether from an empty value or an unclosed quote, the entry is
    // not touched.
    if (wanted.empty())
        return wxString();
    wxString text;
    bool inMainGroup = false;
    bool retargeted = false;
    for (size_t start = 0; start < entryText.length();)
    {
        const size_t end = entryText.find('\n', start);
        const bool ended = end != wxString::npos;
        wxString line = entryText.substr(start, ended ? end - start : wxString::npos);
        start = ended ? end + 1 : entryText.length();
        if (line.StartsWith("["))
            inMainGroup = line.Strip(wxString::trailing) == "[Desktop Entry]";
        const wxString key = line.BeforeFirst('=').Strip(wxString::both);
        if (inMainGroup && line.Contains("=") && key == "Exec")
        {
            const std::vector<wxString> present = ParseDesktopExecLine(line.AfterFirst('=').Strip(wxString::leading));
            // Only the program file is compared: an entry that starts it with other arguments
            // keeps them. An Exec value that cannot be parsed counts as another program and is
            // replaced.
            if (!present.empty() && present[0] == wanted[0])
                return wxString();
            line = "Exec=" + execLine;
            retargeted = true;
        }
        else if (inMainGroup && line.Contains("=") && key == "TryExec")
            line = "TryExec=" + EscapeDesktopString(wanted[0]);
        text += line;
        // A last line without a line break stays without one.
        if (ended)
            text += '\n';
    }
    return retargeted ? text : wxString();
}

// A single pass with two flags: inQuotes tells whether blanks split, inArgument whether an
// argument has begun, even if it has no characters yet.
std::vector<wxString> ParseDesktopExecLine(const wxString& execValueAsStoredInFile)
{
    const wxString line = UnescapeDesktopString(execValueAsStoredInFile);
    std::vector<wxString> arguments;
    wxString current;
    bool inArgument = false;
    bool inQuotes = false;
    for (wxString::const_iterator it = line.begin(); it != line.end(); ++it)
    {
        const wxUniChar c = *it;
        wxString::const_iterator next = it + 1;
        const bool hasNext = next != line.end();
        if (!inQuotes && IsExecSeparator(c))
        {
            // In a run of blanks only the first ends an argument, so the others add no empty ones.
            if (inArgument)
                arguments.push_back(current);
            current.clear();
            inArgument = false;
            continue;
        }
        // Set before the character is looked at, so that a bare pair of quotes still counts as an
        // empty argument.
        inArgument = true;
        // Quotes may open and close within an argument: a"b c"d is the one argument ab cd.
        if (c == '"')
            inQuotes = !inQuotes;
        else if (inQuotes && c == '\\' && hasNext && IsQuotedEscape(*next))
        {
            current += *next;
            it = next;
        }
        else if (c == '%' && hasNext && *next == '%')
        {
            // Only the doubled sign is undone; a field code such as %f stays in the argument as
            // written.
            current += '%';
            it = next;
        }
        else
            current += c;
    }
    if (inQuotes)
        return {};
    if (inArgument)
        arguments.push_back(current);
    return arguments;
}
