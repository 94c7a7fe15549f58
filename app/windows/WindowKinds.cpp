#include "app/windows/WindowKinds.h"

#include "app/windows/AnalysisForm.h"
#include "app/windows/CircuitForm.h"
#include "app/windows/CursorsForm.h"

TWindowKinds AdditionalWindowKinds() {
  // The keys: Ctrl+P would read as print, Ctrl+Shift+C copies the graphs (R for the
  // circuit's R-L-C).
  return {
      WindowKind<TAnalysisForm>("&Power Analysis", "Ctrl+Shift+A"),
      WindowKind<TCircuitForm>("&Circuit", "Ctrl+Shift+R"),
      WindowKind<TCursorsForm>("C&ursors", "Ctrl+Shift+U"),
  };
}
