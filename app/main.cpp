#include "app/QUELMARApp.h"

wxIMPLEMENT_APP(QUELMARApp);
