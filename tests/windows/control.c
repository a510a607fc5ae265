/* Tells the Wine tests what X cannot: where a control of a top-level window is, so that they can click
 * it with xdotool, and whether the window is the one that receives the keyboard.
 *   control.exe "window title" "control text"
 * prints "x y visible checked": the centre of the control in screen pixels, 1 when it and its parents
 * are shown, and the check state of a check box (0 or 1).
 *   control.exe "window title"
 * prints 1 when the window is the foreground window, else 0.
 * Exits 1 when the window or the control is missing. */
#include <stdio.h>
#include <wchar.h>
#include <windows.h>

struct search
{
    const wchar_t* text;
    HWND found;
};

static BOOL CALLBACK match_text(HWND child, LPARAM param)
{
    struct search* search = (struct search*)param;
    wchar_t text[256];
    if (GetWindowTextW(child, text, sizeof text / sizeof text[0]) > 0 && wcscmp(text, search->text) == 0)
    {
        search->found = child;
        return FALSE;
    }
    return TRUE;
}

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2 && argc != 3)
    {
        fprintf(stderr, "usage: control.exe \"window title\" [\"control text\"]\n");
        return 2;
    }
    HWND window = FindWindowW(NULL, argv[1]);
    if (!window)
        return 1;
    if (argc == 2)
    {
        printf("%d\n", GetForegroundWindow() == window ? 1 : 0);
        return 0;
    }
    struct search search = {argv[2], NULL};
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
