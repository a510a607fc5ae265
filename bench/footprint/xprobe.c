/* Starts a program on the X display and times, from the X server's side, what a user
 * sees of it: when its titled window maps, when it gets the keyboard, when its global
 * hotkey grab is in place, how fast Alt+NumLock toggles it and how long a close takes.
 *
 *   xprobe [-s] TITLE PROGRAM [ARGUMENTS...]
 *
 * Prints "pid N", then "visible MS CPU" (without -s) or "ready MS CPU PROBES", "visible MS CPU"
 * and "focused MS CPU" (with -s, the program's "-s" is passed by the caller): MS counted
 * from just before the fork, CPU the program's processor time so far, both in ms. It then reads commands from standard input, one a line:
 *   hotkey  presses Alt+NumLock; prints "shown MAP_MS FOCUS_MS" or "hidden MS", or "unfocused MAP_MS"
 *           when the window showed but did not get the keyboard within 3 s
 *   close   sends SIGTERM; prints "closed MS STATUS" once the program has ended
 *   calculate N FX FY BX BY
 *           N times: clicks the field at FX,FY of the window, selects its text
 *           with Ctrl+A, types an expression and clicks the button at BX,BY; prints
 *           "calculated MS" once the server has taken every event. One calculation is
 *           sent every 6 ms or so. (Enter would press the default button with a
 *           quarter-second animation that swallows the keys typed meanwhile; a click
 *           has none.)
 * At the end of its input it ends the program if it still runs. Any failure prints a
 * line starting with "error" and exits with status 1.
 *
 * The key is sent with XTest, the request xdotool sends, from this process so that the
 * start of an xdotool process is not counted. Run it without a window manager: a
 * top-level window is then a child of the root window and maps when the program asks. */

#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static Display* g_display;
static Window g_root;
static Window g_window;
static const char* g_title;
static pid_t g_child = -1;
static int g_childStatus = -1;
static int g_mapped;
static KeyCode g_alt;
static KeyCode g_numLock;

static double Now(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

/* CPU time of all the program's threads so far, in milliseconds. */
static double CpuMs(void)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task", (int)g_child);
    DIR* tasks = opendir(path);
    if (!tasks)
        return -1;
    double total = 0;
    struct dirent* task;
    while ((task = readdir(tasks)))
    {
        if (task->d_name[0] == '.')
            continue;
        char statPath[400];
        snprintf(statPath, sizeof statPath, "%s/%s/schedstat", path, task->d_name);
        FILE* file = fopen(statPath, "r");
        unsigned long long runNs = 0;
        if (file && fscanf(file, "%llu", &runNs) == 1)
            total += runNs / 1e6;
        if (file)
            fclose(file);
    }
    closedir(tasks);
    return total;
}

static void EndChild(void)
{
    if (g_child <= 0 || g_childStatus >= 0)
        return;
    kill(g_child, SIGTERM);
    for (int i = 0; i < 500; ++i)
    {
        if (waitpid(g_child, &g_childStatus, WNOHANG) == g_child)
            return;
        usleep(10000);
    }
    kill(g_child, SIGKILL);
    waitpid(g_child, &g_childStatus, 0);
}

static void Fail(const char* what)
{
    printf("error %s\n", what);
    fflush(stdout);
    EndChild();
    exit(1);
}

static int ChildEnded(void)
{
    if (g_childStatus >= 0)
        return 1;
    if (waitpid(g_child, &g_childStatus, WNOHANG) == g_child)
        return 1;
    return 0;
}

static int HasTitle(Window window)
{
    char* name = NULL;
    int same = XFetchName(g_display, window, &name) && name && strcmp(name, g_title) == 0;
    if (name)
        XFree(name);
    return same;
}

/* Handles the queued events; remembers the titled window and whether it is mapped. */
static void HandleEvents(void)
{
    while (XPending(g_display))
    {
        XEvent event;
        XNextEvent(g_display, &event);
        if (event.type == MapNotify)
        {
            if (!g_window && HasTitle(event.xmap.window))
                g_window = event.xmap.window;
            if (event.xmap.window == g_window)
                g_mapped = 1;
        }
        else if (event.type == UnmapNotify && event.xunmap.window == g_window)
        {
            g_mapped = 0;
        }
        else if (event.type == DestroyNotify && event.xdestroywindow.window == g_window)
        {
            g_window = 0;
            g_mapped = 0;
        }
    }
}

/* Waits until the titled window is mapped (or unmapped); returns the time, or -1. */
static double WaitMapped(int mapped, double deadline)
{
    for (;;)
    {
        HandleEvents();
        if (g_window && g_mapped == mapped)
            return Now();
        if (ChildEnded())
            return -1;
        double left = deadline - Now();
        if (left <= 0)
            return -1;
        struct pollfd fd = {ConnectionNumber(g_display), POLLIN, 0};
        poll(&fd, 1, left > 50 ? 50 : (int)left + 1);
    }
}

static int IsInside(Window window, Window ancestor)
{
    while (window && window != PointerRoot && window != g_root)
    {
        if (window == ancestor)
            return 1;
        Window root, parent, *children = NULL;
        unsigned int count;
        if (!XQueryTree(g_display, window, &root, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        window = parent;
    }
    return 0;
}

/* Polls the input focus until it is on the window or inside it; returns the time, or -1. */
static double WaitFocused(double deadline)
{
    for (;;)
    {
        Window focus;
        int revert;
        XGetInputFocus(g_display, &focus, &revert);
        if (IsInside(focus, g_window))
            return Now();
        if (Now() >= deadline || ChildEnded())
            return -1;
        usleep(200);
    }
}

static void SendHotKey(int press)
{
    if (press)
    {
        XTestFakeKeyEvent(g_display, g_alt, True, CurrentTime);
        XTestFakeKeyEvent(g_display, g_numLock, True, CurrentTime);
    }
    else
    {
        XTestFakeKeyEvent(g_display, g_numLock, False, CurrentTime);
        XTestFakeKeyEvent(g_display, g_alt, False, CurrentTime);
    }
}

/* Presses Alt+NumLock and reports whether a passive grab took the press: the keyboard
 * is then grabbed by the grabbing program until the key is released. */
static int ProbeGrab(void)
{
    SendHotKey(1);
    XSync(g_display, False);
    int result = XGrabKeyboard(g_display, g_root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (result == GrabSuccess)
        XUngrabKeyboard(g_display, CurrentTime);
    SendHotKey(0);
    XSync(g_display, False);
    return result == AlreadyGrabbed;
}

static void Tap(KeySym symbol)
{
    KeyCode code = XKeysymToKeycode(g_display, symbol);
    XTestFakeKeyEvent(g_display, code, True, CurrentTime);
    XTestFakeKeyEvent(g_display, code, False, CurrentTime);
}

static void Click(int x, int y)
{
    int screenX, screenY;
    Window child;
    XTranslateCoordinates(g_display, g_window, g_root, x, y, &screenX, &screenY, &child);
    XTestFakeMotionEvent(g_display, DefaultScreen(g_display), screenX, screenY, CurrentTime);
    XTestFakeButtonEvent(g_display, 1, True, CurrentTime);
    XTestFakeButtonEvent(g_display, 1, False, CurrentTime);
}

/* Types the text with keys that need no Shift: digits and the keypad's operators. */
static void Type(const char* text)
{
    for (; *text; ++text)
    {
        KeySym symbol = *text == '*' ? XK_KP_Multiply : *text == '+' ? XK_KP_Add
                      : *text == '/' ? XK_KP_Divide : (KeySym)(XK_0 + (*text - '0'));
        Tap(symbol);
    }
}

static void Calculate(int count, int fieldX, int fieldY, int buttonX, int buttonY)
{
    KeyCode control = XKeysymToKeycode(g_display, XK_Control_L);
    for (int i = 1; i <= count; ++i)
    {
        char expression[64];
        snprintf(expression, sizeof expression, "%d*%d+1/%d", i * 37, i % 97 + 1, i % 7 + 1);
        Click(fieldX, fieldY);
        XTestFakeKeyEvent(g_display, control, True, CurrentTime);
        Tap(XK_a);
        XTestFakeKeyEvent(g_display, control, False, CurrentTime);
        Type(expression);
        Click(buttonX, buttonY);
        // A calculation costs the program a few milliseconds; events sent faster pile up
        // in its queue and leave its heap larger than any user could.
        XSync(g_display, False);
        usleep(6000);
    }
}

static void Report(const char* what, double at, double start)
{
    if (at < 0)
        Fail(ChildEnded() ? "the program ended" : what);
    printf("%s %.1f %.1f\n", what, at - start, CpuMs());
}

int main(int argc, char** argv)
{
    int silent = argc > 1 && strcmp(argv[1], "-s") == 0;
    if (argc < 3 + silent)
    {
        fprintf(stderr, "usage: %s [-s] TITLE PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    g_title = argv[1 + silent];
    char** command = argv + 2 + silent;
    setvbuf(stdout, NULL, _IOLBF, 0);

    g_display = XOpenDisplay(NULL);
    if (!g_display)
        Fail("no display");
    int eventBase, errorBase, major, minor;
    if (!XTestQueryExtension(g_display, &eventBase, &errorBase, &major, &minor))
        Fail("no XTest");
    g_root = DefaultRootWindow(g_display);
    g_alt = XKeysymToKeycode(g_display, XK_Alt_L);
    g_numLock = XKeysymToKeycode(g_display, XK_Num_Lock);
    XSelectInput(g_display, g_root, SubstructureNotifyMask);
    XSync(g_display, False);

    double start = Now();
    g_child = fork();
    if (g_child < 0)
        Fail("fork");
    if (g_child == 0)
    {
        close(ConnectionNumber(g_display));
        execvp(command[0], command);
        _exit(127);
    }
    printf("pid %d\n", (int)g_child);

    const double startLimit = 300e3;
    if (silent)
    {
        int probes = 0;
        double readyAt = -1;
        while (Now() - start < startLimit && !ChildEnded())
        {
            double at = Now();
            ++probes;
            if (ProbeGrab())
            {
                readyAt = at;
                break;
            }
            usleep(3000);
        }
        if (readyAt < 0)
            Fail(ChildEnded() ? "the program ended" : "no grab");
        printf("ready %.1f %.1f %d\n", readyAt - start, CpuMs(), probes);
        Report("visible", WaitMapped(1, start + startLimit), start);
        Report("focused", WaitFocused(Now() + 10e3), start);
    }
    else
    {
        Report("visible", WaitMapped(1, start + startLimit), start);
    }

    char line[64];
    while (fgets(line, sizeof line, stdin))
    {
        HandleEvents();
        if (strncmp(line, "hotkey", 6) == 0)
        {
            int wasMapped = g_window && g_mapped;
            double pressed = Now();
            SendHotKey(1);
            SendHotKey(0);
            XFlush(g_display);
            double mappedAt = WaitMapped(!wasMapped, pressed + 30e3);
            if (mappedAt < 0)
                Fail(wasMapped ? "the window did not hide" : "the window did not show");
            if (wasMapped)
            {
                printf("hidden %.1f\n", mappedAt - pressed);
            }
            else
            {
                // A window shown without the keyboard is told apart: the path that showed it lost the focus.
                double focusedAt = WaitFocused(mappedAt + 3e3);
                if (focusedAt < 0)
                    printf("unfocused %.1f\n", mappedAt - pressed);
                else
                    printf("shown %.1f %.1f\n", mappedAt - pressed, focusedAt - pressed);
            }
        }
        else if (strncmp(line, "close", 5) == 0)
        {
            double asked = Now();
            kill(g_child, SIGTERM);
            if (waitpid(g_child, &g_childStatus, 0) != g_child)
                Fail("wait");
            printf("closed %.1f %d\n", Now() - asked,
                   WIFEXITED(g_childStatus) ? WEXITSTATUS(g_childStatus) : 128 + WTERMSIG(g_childStatus));
        }
        else if (strncmp(line, "calculate", 9) == 0)
        {
            int count, fieldX, fieldY, buttonX, buttonY;
            if (sscanf(line + 9, "%d %d %d %d %d", &count, &fieldX, &fieldY, &buttonX, &buttonY) != 5 || !g_window)
                Fail("calculate needs N FX FY BX BY and a window");
            double started = Now();
            Calculate(count, fieldX, fieldY, buttonX, buttonY);
            printf("calculated %.1f\n", Now() - started);
        }
        else
        {
            Fail("unknown command");
        }
    }
    EndChild();
    return 0;
}
