#pragma once

class wxConfigBase;

// Opens the per-user settings store with its read-only machine-wide fallback. What is written
// there is on disk once the store is flushed. The caller owns the result.
wxConfigBase* CreateSettingsStore();

// Opens the user's own settings alone, without the machine-wide fallback, for reading what an
// older version of the program kept there. The caller owns the result.
wxConfigBase* CreateUserSettingsReader();

// True where the keys in which an older version kept the history are removed from the settings
// once the history file holds it; elsewhere they stay as the upgrade found them.
bool OlderHistoryKeysRemoved();
