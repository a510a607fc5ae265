/*
 * Measures one button calculation in a real frame against the length of the history already held.
 * CalculateWithHistory fills the list through the same click that it then times. The toolkit is
 * started by hand instead of through wxEntry, since the benchmark library, not the main loop,
 * drives the program.
 */
#include "frame/QUELMARFrame.h"
#include "frame/window_ids.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/textctrl.h>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{
void Click(QUELMARFrame* frame, wxWindowID id)
{
    // ProcessEvent runs the handler before it returns, so the time around Click covers the
    // handler's work.
    wxCommandEvent event(wxEVT_BUTTON, id);
    frame->GetEventHandler()->ProcessEvent(event);
}

// One calculation with a history of state.range(0) entries already in the list.
void CalculateWithHistory(benchmark::State& state)
{
    QUELMARFrame* frame = new QUELMARFrame(nullptr, wxID_ANY);
    wxTextCtrl* expression = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName("ID_TEXTCTRL1", frame));
    for (int64_t entry = 0; entry < state.range(0); ++entry)
    {
        expression->ChangeValue("1+2");
        Click(frame, ID_BUTTON1);
    }
    // Each measured calculation adds one entry: a few more do not change the size class.
    for (auto _ : state)
    {
        state.PauseTiming();
        expression->ChangeValue("2*pi");
        state.ResumeTiming();
        Click(frame, ID_BUTTON1);
    }
    frame->Destroy();
    // Destroy only marks the frame for deletion; the idle pass deletes it, so frames do not pile
    // up from run to run.
    wxTheApp->ProcessIdle();
}

class BenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};
}

// The fixed 20 iterations bound the growth: the empty history ends at 20 entries, the longest at
// 100020.
BENCHMARK(CalculateWithHistory)->Arg(0)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->Iterations(20);

int main(int argc, char** argv)
{
    char folder[] = "/tmp/quelmar-bench-XXXXXX";
    if (!mkdtemp(folder))
        return 2;
    // Set before any frame exists, so that settings are looked for in the temporary folder and not
    // in the user's.
    setenv("XDG_CONFIG_HOME", folder, 1);
    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 2;
    {
        // The activator makes this loop the current one during the runs and gives it up before
        // OnExit.
        wxEventLoop loop;
        wxEventLoopActivator activator(&loop);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    return 0;
}
