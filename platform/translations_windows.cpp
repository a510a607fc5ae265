#include "platform/translations.h"

#include <wx/translation.h>

void InstallTranslationsLoader()
{
    // Catalogues are resources of type "MOFILE" named DOMAIN_LANG, e.g. CALCULATOR_RU_RU.
    if (wxTranslations* translations = wxTranslations::Get())
        translations->SetLoader(new wxResourceTranslationsLoader);
}
