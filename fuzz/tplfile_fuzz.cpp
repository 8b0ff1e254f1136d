// The template file as the program reads it: the file's bytes go onto a
// virtual DOS drive, rt::TextFile reads them in text mode, and the lines
// are joined into an area of the template file's capacity as main's reader
// joins them. What comes out must be the file's text up to its first
// Ctrl-Z with every CR, LF and NUL dropped, whatever block boundaries the
// bytes fall on; a text over kTemplateFile - 1 characters must be refused at
// exactly its first character too many, the area holding what came before.
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "platform/common/bstring.h"
#include "platform/dos/host/vdos.h"
#include "platform/services.h"

namespace {

std::string gFile;

// The text the reader must give for the file's bytes.
std::string Expected(const uint8_t* data, size_t size) {
  std::string text;
  for (size_t i = 0; i < size && data[i] != 0x1A; ++i)
    if (data[i] != '\r' && data[i] != '\n' && data[i] != '\0') text.push_back(static_cast<char>(data[i]));
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/tmp/tplfile-fuzz-XXXXXX";
  if (mkdtemp(folder) == nullptr) abort();
  setenv("ORLIX_DRIVE_C", folder, 1);
  gFile = std::string(folder) + "/T.TPL";
  orlix::vdos::Reset();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int fd = open(gFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || write(fd, data, size) != static_cast<ssize_t>(size)) abort();
  close(fd);

  orlix::rt::TextFile file;
  if (!file.Open("C:\\T.TPL")) abort();
  static orlix::BoundedString<orlix::profile::kTemplateFile> area;
  area.clear();
  bool refused = false;
  for (int c = file.Get(); c >= 0 && !refused; c = file.Get()) {
    if (c == '\n' || c == '\0') continue;
    refused = !area.Append(static_cast<char>(c));
  }
  if (file.Failed()) abort();
  file.Close();

  const std::string expected = Expected(data, size);
  const size_t room = orlix::profile::kTemplateFile - 1;
  if (refused != (expected.size() > room)) abort();
  if (area.view() != std::string_view(expected).substr(0, room)) abort();
  return 0;
}
