#pragma once

class wxConfigBase;

// Opens the per-user settings store with its read-only machine-wide fallback.
// The caller owns the result.
wxConfigBase* CreateSettingsStore();

// True where the settings are written as they change, so that a program that is killed
// keeps them; otherwise they are written when the program really ends.
bool SettingsStoredAsTheyChange();
