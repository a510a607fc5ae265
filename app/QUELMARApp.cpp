/*
 * Brings up the calculator's window: OnInit puts translations, locale and image handlers in place
 * before the frame is built, so that the frame can use them, and last installs a handler that
 * closes the top window on termination.
 */
#include "app/QUELMARApp.h"

#include "frame/QUELMARFrame.h"
#include "frame/message_box.h"
#include "platform/termination.h"
#include "platform/theme_images.h"
#include "platform/translations.h"
#include "platform/user_locale.h"

#include <wx/filesys.h>
#include <wx/fs_inet.h>
#include <wx/image.h>

QUELMARApp::QUELMARApp(bool silent) : m_silent(silent)
{
}

wxLayoutDirection QUELMARApp::GetLayoutDirection() const
{
    return UserLayoutDirection();
}

bool QUELMARApp::OnInit()
{
    PreferBitmapThemeImages();

    wxFileSystem::AddHandler(new wxInternetFSHandler);
    InstallTranslationsLoader();
    UseUserLocale(m_locale);
    wxInitAllImageHandlers();

    QUELMARFrame* frame = new QUELMARFrame(nullptr, wxID_ANY);
    if (!m_silent)
        frame->Show(true);
    SetTopWindow(frame);

    InstallTerminationHandler([this]() {
        RunWhenNoMessageBoxIsOpen([this]() {
            // Asked for when the close runs, not captured, since no window may be left by then.
            if (wxWindow* top = GetTopWindow())
                top->Close(true);
        });
    });
    return true;
}
