/* Does for the Wine tests what X cannot:
 *   control.exe find "window title" "control text"
 *     prints "x y visible checked": the centre of the control in screen pixels (for xdotool to click),
 *     1 when it and its parents are shown, and the check state of a check box (0 or 1);
 *   control.exe radio "window title" N
 *     prints the same of the window's N-th radio button (from 0, in the order they were made);
 *   control.exe foreground "window title"
 *     prints 1 when the window is the foreground window, the one that gets the keys, else 0;
 *   control.exe hotkey
 *     presses Alt+NumLock through the system's input queue, where X's own Num Lock state plays no part;
 *   control.exe watch FILE
 *     opens the window "Num Lock watcher" and writes into FILE, line by line, the Num Lock state (0 or 1)
 *     that it reads while it has the keyboard, at the start and at each change, until it is closed;
 *   control.exe press numlock | shift
 *     presses that key alone through the input queue;
 *   control.exe menu
 *     prints 1 while a menu is open, else 0;
 *   control.exe list "window title" ROW
 *     prints "rows selected x y" of the window's list view: its number of rows, the selected row (-1 for
 *     none) and the screen pixel in the left part of row ROW, counted from the top row shown;
 *   control.exe shown "window title" "control text" N
 *     prints what find prints of the N-th shown control with that text (from 0, in the order they were made);
 *   control.exe edit "window title" N [TEXT]
 *     prints the text of the N-th shown text field (from 0, in the order they were made), or sets it to TEXT.
 * Exits 1 when the window or the control is missing, 2 on a wrong command line. */
#include <stdio.h>
#include <wchar.h>
#include <windows.h>
#include <commctrl.h>

struct search
{
    const wchar_t* text;
    HWND found;
};

static BOOL CALLBACK match_text(HWND child, LPARAM param)
{
    struct search* search = (struct search*)param;
    wchar_t text[256];
    DWORD_PTR length = 0;
    /* Asked with WM_GETTEXT: for a window of another process GetWindowText gives an edit field's
     * creation text, not its content. */
    if (SendMessageTimeoutW(child, WM_GETTEXT, sizeof text / sizeof text[0], (LPARAM)text, SMTO_ABORTIFHUNG,
                            5000, &length) && length > 0 && wcscmp(text, search->text) == 0)
    {
        search->found = child;
        return FALSE;
    }
    return TRUE;
}

static int describe(HWND control)
{
    RECT rect;
    GetWindowRect(control, &rect);
    LRESULT check = SendMessageW(control, BM_GETCHECK, 0, 0);
    printf("%ld %ld %d %d\n", (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2,
           IsWindowVisible(control) ? 1 : 0, check == BST_CHECKED ? 1 : 0);
    return 0;
}

static int find(const wchar_t* title, const wchar_t* text)
{
    HWND window = FindWindowW(NULL, title);
    if (!window)
        return 1;
    struct search search = {text, NULL};
    EnumChildWindows(window, match_text, (LPARAM)&search);
    if (!search.found)
        return 1;
    return describe(search.found);
}

struct radio_search
{
    int wanted;
    HWND found;
};

static BOOL CALLBACK match_radio(HWND child, LPARAM param)
{
    struct radio_search* search = (struct radio_search*)param;
    LONG_PTR kind = GetWindowLongPtrW(child, GWL_STYLE) & BS_TYPEMASK;
    if (kind != BS_RADIOBUTTON && kind != BS_AUTORADIOBUTTON)
        return TRUE;
    if (search->wanted-- > 0)
        return TRUE;
    search->found = child;
    return FALSE;
}

static int radio(const wchar_t* title, int index)
{
    HWND window = FindWindowW(NULL, title);
    if (!window)
        return 1;
    struct radio_search search = {index, NULL};
    EnumChildWindows(window, match_radio, (LPARAM)&search);
    if (!search.found)
        return 1;
    return describe(search.found);
}

static int foreground(const wchar_t* title)
{
    HWND window = FindWindowW(NULL, title);
    if (!window)
        return 1;
    printf("%d\n", GetForegroundWindow() == window ? 1 : 0);
    return 0;
}

/* An open menu, from the menu bar too, is a shown window of the system's popup-menu class. */
static int menu(void)
{
    HWND popup = FindWindowW((LPCWSTR)MAKEINTATOM(32768), NULL);
    printf("%d\n", popup && IsWindowVisible(popup) ? 1 : 0);
    return 0;
}

static int press_keys(const WORD* keys, int count)
{
    INPUT inputs[4];
    ZeroMemory(inputs, sizeof inputs);
    for (int i = 0; i < count; i++)
    {
        inputs[i].type = INPUT_KEYBOARD;
        inputs[i].ki.wVk = keys[i];
        inputs[i].ki.dwFlags = i < count / 2 ? 0 : KEYEVENTF_KEYUP;
    }
    return SendInput(count, inputs, sizeof inputs[0]) == (UINT)count ? 0 : 1;
}

static int hotkey(void)
{
    const WORD keys[] = {VK_MENU, VK_NUMLOCK, VK_NUMLOCK, VK_MENU};
    return press_keys(keys, 4);
}

/* A program reads the lock of the keys it is given: under Wine a program without the keyboard reads a state
 * of its own, which only the keys it is given bring up to date. */
static FILE* watch_file;
static int watched_state = -1;

static LRESULT CALLBACK watch_window(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_TIMER)
    {
        int state = GetKeyState(VK_NUMLOCK) & 1;
        if (state != watched_state)
        {
            watched_state = state;
            fprintf(watch_file, "%d\n", state);
            fflush(watch_file);
        }
        return 0;
    }
    if (message == WM_DESTROY)
    {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

static int watch(const wchar_t* path)
{
    watch_file = _wfopen(path, L"w");
    if (!watch_file)
        return 1;
    WNDCLASSW type;
    ZeroMemory(&type, sizeof type);
    type.lpfnWndProc = watch_window;
    type.hInstance = GetModuleHandleW(NULL);
    type.lpszClassName = L"NumLockWatcher";
    RegisterClassW(&type);
    HWND window = CreateWindowW(L"NumLockWatcher", L"Num Lock watcher", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                                320, 160, NULL, NULL, type.hInstance, NULL);
    if (!window)
        return 1;
    SetTimer(window, 1, 50, NULL);
    MSG message;
    while (GetMessageW(&message, NULL, 0, 0) > 0)
    {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    fclose(watch_file);
    return 0;
}

static int press(const wchar_t* key)
{
    const WORD numlock[] = {VK_NUMLOCK, VK_NUMLOCK};
    const WORD shift[] = {VK_SHIFT, VK_SHIFT};
    if (wcscmp(key, L"numlock") == 0)
        return press_keys(numlock, 2);
    if (wcscmp(key, L"shift") == 0)
        return press_keys(shift, 2);
    return 2;
}

static BOOL CALLBACK match_list(HWND child, LPARAM param)
{
    wchar_t name[64];
    if (GetClassNameW(child, name, sizeof name / sizeof name[0]) && wcscmp(name, WC_LISTVIEWW) == 0)
    {
        *(HWND*)param = child;
        return FALSE;
    }
    return TRUE;
}

/* Messages without pointers only: those with one do not reach a window of another process. */
static int list(const wchar_t* title, int row)
{
    HWND window = FindWindowW(NULL, title);
    if (!window)
        return 1;
    HWND view = NULL;
    EnumChildWindows(window, match_list, (LPARAM)&view);
    if (!view)
        return 1;
    LRESULT rows = SendMessageW(view, LVM_GETITEMCOUNT, 0, 0);
    LRESULT selected = SendMessageW(view, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED);
    LRESULT perPage = SendMessageW(view, LVM_GETCOUNTPERPAGE, 0, 0);
    RECT client;
    GetClientRect(view, &client);
    /* Without a header the rows fill the client area from its top, perPage whole rows of them. */
    int height = perPage > 0 ? (int)(client.bottom / perPage) : 1;
    POINT point = {8, row * height + height / 3};
    ClientToScreen(view, &point);
    printf("%ld %ld %ld %ld\n", (long)rows, (long)selected, point.x, point.y);
    return 0;
}

struct shown_search
{
    const wchar_t* text; /* NULL: any text field */
    int wanted;
    HWND found;
};

static BOOL CALLBACK match_shown(HWND child, LPARAM param)
{
    struct shown_search* search = (struct shown_search*)param;
    wchar_t text[256];
    DWORD_PTR length = 0;
    if (!IsWindowVisible(child))
        return TRUE;
    if (search->text)
    {
        if (!SendMessageTimeoutW(child, WM_GETTEXT, sizeof text / sizeof text[0], (LPARAM)text, SMTO_ABORTIFHUNG,
                                 5000, &length) || wcscmp(length > 0 ? text : L"", search->text) != 0)
            return TRUE;
    }
    else if (!GetClassNameW(child, text, sizeof text / sizeof text[0]) || _wcsicmp(text, L"Edit") != 0)
        return TRUE;
    if (search->wanted-- > 0)
        return TRUE;
    search->found = child;
    return FALSE;
}

static HWND find_shown(const wchar_t* title, const wchar_t* text, int index)
{
    HWND window = FindWindowW(NULL, title);
    if (!window)
        return NULL;
    struct shown_search search = {text, index, NULL};
    EnumChildWindows(window, match_shown, (LPARAM)&search);
    return search.found;
}

static int shown(const wchar_t* title, const wchar_t* text, int index)
{
    HWND control = find_shown(title, text, index);
    return control ? describe(control) : 1;
}

/* WM_GETTEXT and WM_SETTEXT, whose text the system carries to the window of another process. */
static int edit(const wchar_t* title, int index, const wchar_t* text)
{
    HWND field = find_shown(title, NULL, index);
    if (!field)
        return 1;
    DWORD_PTR result = 0;
    if (text)
        return SendMessageTimeoutW(field, WM_SETTEXT, 0, (LPARAM)text, SMTO_ABORTIFHUNG, 5000, &result) ? 0 : 1;
    wchar_t content[256];
    if (!SendMessageTimeoutW(field, WM_GETTEXT, sizeof content / sizeof content[0], (LPARAM)content, SMTO_ABORTIFHUNG,
                             5000, &result))
        return 1;
    printf("%ls\n", result > 0 ? content : L"");
    return 0;
}

int wmain(int argc, wchar_t** argv)
{
    if (argc == 4 && wcscmp(argv[1], L"find") == 0)
        return find(argv[2], argv[3]);
    if (argc == 4 && wcscmp(argv[1], L"radio") == 0)
        return radio(argv[2], _wtoi(argv[3]));
    if (argc == 3 && wcscmp(argv[1], L"foreground") == 0)
        return foreground(argv[2]);
    if (argc == 2 && wcscmp(argv[1], L"hotkey") == 0)
        return hotkey();
    if (argc == 2 && wcscmp(argv[1], L"menu") == 0)
        return menu();
    if (argc == 3 && wcscmp(argv[1], L"watch") == 0)
        return watch(argv[2]);
    if (argc == 3 && wcscmp(argv[1], L"press") == 0)
        return press(argv[2]);
    if (argc == 4 && wcscmp(argv[1], L"list") == 0)
        return list(argv[2], _wtoi(argv[3]));
    if (argc == 5 && wcscmp(argv[1], L"shown") == 0)
        return shown(argv[2], argv[3], _wtoi(argv[4]));
    if ((argc == 4 || argc == 5) && wcscmp(argv[1], L"edit") == 0)
        return edit(argv[2], _wtoi(argv[3]), argc == 5 ? argv[4] : NULL);
    fprintf(stderr, "usage: control.exe find TITLE TEXT | radio TITLE N | foreground TITLE | hotkey | watch FILE | "
                    "press KEY | menu | list TITLE ROW | shown TITLE TEXT N | edit TITLE N [TEXT]\n");
    return 2;
}
