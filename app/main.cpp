#include "app/QUELMARApp.h"

// The entry point is the platform's (program_entry_*.cpp): it reads the command line before the toolkit.
wxIMPLEMENT_APP_NO_MAIN(QUELMARApp);
