#pragma once

class wxConfigBase;

// Opens the per-user settings store with its read-only machine-wide fallback.
// The caller owns the result.
wxConfigBase* CreateSettingsStore();
