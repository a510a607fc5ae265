/* Does for the Wine tests what X cannot:
 *   control.exe find "window title" "control text"
 *     prints "x y visible checked": the centre of the control in screen pixels (for xdotool to click),
 *     1 when it and its parents are shown, and the check state of a check box (0 or 1);
 *   control.exe foreground "window title"
 *     prints 1 when the window is the foreground window, the one that gets the keys, else 0;
 *   control.exe hotkey
 *     presses Alt+NumLock through the system's input queue, where X's own Num Lock state plays no part;
 *   control.exe menu
 *     prints 1 while a menu is open, else 0;
 *   control.exe list "window title" ROW
 *     prints "rows selected x y" of the window's list view: its number of rows, the selected row (-1 for
 *     none) and the screen pixel in the left part of row ROW, counted from the top row shown.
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

static int find(const wchar_t* title, const wchar_t* text)
{
    HWND window = FindWindowW(NULL, title);
    if (!window)
        return 1;
    struct search search = {text, NULL};
    EnumChildWindows(window, match_text, (LPARAM)&search);
    if (!search.found)
        return 1;

    RECT rect;
    GetWindowRect(search.found, &rect);
    LRESULT check = SendMessageW(search.found, BM_GETCHECK, 0, 0);
    printf("%ld %ld %d %d\n", (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2,
           IsWindowVisible(search.found) ? 1 : 0, check == BST_CHECKED ? 1 : 0);
    return 0;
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

static int hotkey(void)
{
    const WORD keys[] = {VK_MENU, VK_NUMLOCK, VK_NUMLOCK, VK_MENU};
    INPUT inputs[4];
    ZeroMemory(inputs, sizeof inputs);
    for (int i = 0; i < 4; i++)
    {
        inputs[i].type = INPUT_KEYBOARD;
        inputs[i].ki.wVk = keys[i];
        inputs[i].ki.dwFlags = i < 2 ? 0 : KEYEVENTF_KEYUP;
    }
    return SendInput(4, inputs, sizeof inputs[0]) == 4 ? 0 : 1;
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

int wmain(int argc, wchar_t** argv)
{
    if (argc == 4 && wcscmp(argv[1], L"find") == 0)
        return find(argv[2], argv[3]);
    if (argc == 3 && wcscmp(argv[1], L"foreground") == 0)
        return foreground(argv[2]);
    if (argc == 2 && wcscmp(argv[1], L"hotkey") == 0)
        return hotkey();
    if (argc == 2 && wcscmp(argv[1], L"menu") == 0)
        return menu();
    if (argc == 4 && wcscmp(argv[1], L"list") == 0)
        return list(argv[2], _wtoi(argv[3]));
    fprintf(stderr, "usage: control.exe find TITLE TEXT | foreground TITLE | hotkey | menu | list TITLE ROW\n");
    return 2;
}
