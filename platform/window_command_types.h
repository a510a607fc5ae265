#pragma once

// What a later start of the program can ask of the running copy's window.
enum class WindowCommand
{
    Toggle,
    Show,
    Hide
};

enum class CommandDelivery
{
    Delivered,
    NoRunningCopy,
    // A copy runs but did not take the command (it hangs, or the bus refused the call).
    Failed
};
