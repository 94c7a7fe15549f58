#include "app/Startup.h"

#include <exception>
#include <memory>

#include "app/AboutForm.h"
#include "app/MainForm.h"
#include "platform/NumText.h"
#include "platform/controls/Controls.h"

int KelvaneMain(int argc, char** argv) {
  // The channel table and the sample period are constants, ready before this runs.
  std::unique_ptr<TKelvaneForm> mainForm;
  std::unique_ptr<TAboutBox> aboutBox;
  try {
    Application().Initialize(argc, argv);
    // Number texts follow the user's decimal separator.
    SetDecimalSeparatorFromLocale();
    Application().SetTitle("Quenby Interface V1.0");
    // The main window's constructor replaces the title with its caption.
    mainForm = std::make_unique<TKelvaneForm>();
    Application().SetMainForm(mainForm.get());
    aboutBox = std::make_unique<TAboutBox>();
    Application().Run();
  } catch (const std::exception& e) {
    Application().HandleException(e);
  }
  // The application destroys its windows in the reverse order of their creation.
  Application().SetMainForm(nullptr);
  aboutBox.reset();
  mainForm.reset();
  return 0;
}
