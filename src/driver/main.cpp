// The program's entry: the scan of the command line, then the listing.
#include <string_view>

#include "driver/list.h"
#include "platform/common/bstring.h"
#include "platform/services.h"
#include "shared/options.h"
#include "shared/report.h"

namespace orlix {

namespace {

// main's tables live in static storage, not in its frame, so that the whole
// stack is left to the directory recursion and the template levels. They
// belong to main and are only read once the scan is over.
const char* PathArguments[profile::kPathArguments];
int PathArgumentCount = 0;
// Holds the template of "/F@": at most kTemplateFile - 1 characters.
constinit BoundedString<profile::kTemplateFile> TemplateFileBuffer{kZeroFill};

// Reads the template file into TemplateFileBuffer: its lines joined with
// nothing between them. The text stream has dropped carriage returns and
// ends at a Ctrl-Z; line feeds are dropped here, and a NUL adds nothing. A
// file that does not fit is refused whole, never cut.
void ReadTemplateFile(const char* fileName) {
  rt::TextFile file;
  if (!file.Open(fileName)) Fail("main(): open template file");
  TemplateFileBuffer.clear();
  for (int c = file.Get(); c >= 0; c = file.Get()) {
    if (c == '\n' || c == '\0') continue;
    if (!TemplateFileBuffer.Append(static_cast<char>(c)))
      FailCheck("main(): template file too long");
  }
  if (file.Failed()) Fail("main(): read template file");
  file.Close();
}

void AddPathArgument(const char* argument) {
  if (PathArgumentCount == static_cast<int>(profile::kPathArguments))
    FailCheck("main(): too many path arguments");
  PathArguments[PathArgumentCount++] = argument;
}

// One pass, left to right. Each argument is compared whole, byte for byte,
// with the options in a fixed order; the first equal one decides, and
// everything else is a path argument. "/F" and "/F@" take the next
// argument unchanged, even one that looks like an option; the last
// template option wins.
void ScanCommandLine(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "/d") {
      // Accepted; it changes nothing.
    } else if (arg == "/D") {
      ShowDotEntries = false;
    } else if (arg == "/r") {
      Recurse = true;
    } else if (arg == "/f") {
      SearchSubdirectories = true;
    } else if (arg == "/b") {
      BareListing = true;
    } else if (arg == "/F") {
      if (i + 1 >= argc) FailCheck("main(): /F needs a template");
      UseUserTemplate = true;
      UserTemplate = argv[++i];
    } else if (arg == "/F@") {
      if (i + 1 >= argc) FailCheck("main(): /F@ needs a template file");
      ReadTemplateFile(argv[++i]);
      UseUserTemplate = true;
      UserTemplate = TemplateFileBuffer.view();
    } else {
      AddPathArgument(argv[i]);
    }
  }
}

}  // namespace

// The whole command line is scanned before anything is listed, so options
// apply to every path argument wherever they stand, and the runtime learns
// once what the listing will read of the entries. Without a path argument
// "." is listed once and nothing follows; otherwise every listing is
// followed by one line end. The run succeeds only once all of its output
// is written.
int main(int argc, char** argv) {
  ScanCommandLine(argc, argv);
  AdviseListingReads();
  if (PathArgumentCount == 0) ListDirectory(".");
  for (int i = 0; i < PathArgumentCount; ++i) {
    ListDirectory(PathArguments[i]);
    Print("\n");
  }
  FlushOutput();
  return 0;
}

}  // namespace orlix
