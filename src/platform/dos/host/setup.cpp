// The checks of the virtual DOS's own set-up, and the hook that hands the
// host start-up their verdict. The kernel is built on first use, so tests
// that set the environment and call the kernel never stop on a set-up
// mistake; the program's own start-up asks SetUpError before it runs, and
// refuses a set-up that would make every later error point the wrong way.
#include "platform/dos/host/setup.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include "platform/dos/host/vdos.h"

namespace orlix::vdos {

int DriveVariableLetter(std::string_view name) {
  if (!name.starts_with(kDriveVariablePrefix)) return -1;
  name.remove_prefix(kDriveVariablePrefix.size());
  if (name.size() != 1 || name[0] < 'A' || name[0] > 'Z') return -1;
  return name[0] - 'A';
}

std::string InvalidDriveVariable(char** environment) {
  for (char** entry = environment; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    const std::string_view name = text.substr(0, text.find('='));
    if (name.starts_with(kDriveVariablePrefix) && DriveVariableLetter(name) < 0) {
      return std::string(name) + " names no drive: a drive variable ends in one letter A to Z, "
                                 "as ORLIX_DRIVE_C does";
    }
  }
  return "";
}

namespace {

// "<variable> names <value>, which <what>", made from one text of the
// program's data: short pieces joined by + are written by the compiler as the
// operands of its moves, where a reader of the program's bytes finds cut words.
std::string NamesFolderThat(const std::string& variable, const char* value, const char* what,
                            const char* cause = "") {
  static constexpr char kForm[] = "%s names %s, which %s%s";
  const int n = snprintf(nullptr, 0, kForm, variable.c_str(), value, what, cause);
  if (n < 0) return variable;
  std::string text(static_cast<size_t>(n), '\0');
  snprintf(text.data(), text.size() + 1, kForm, variable.c_str(), value, what, cause);
  return text;
}

}  // namespace

std::string DriveValueProblem(std::string_view variable, const char* value) {
  const std::string name(variable);
  if (value[0] == '\0') return name + " is empty: set it to a host folder, or unset it";
  struct stat st {};
  if (stat(value, &st) != 0) {
    if (errno == ENOENT) return NamesFolderThat(name, value, "does not exist");
    if (errno == ENOTDIR) {
      return NamesFolderThat(name, value, "does not exist: a file stands in its path");
    }
    return NamesFolderThat(name, value, "cannot be reached: ", strerror(errno));
  }
  if (S_ISREG(st.st_mode)) return NamesFolderThat(name, value, "is a file, not a folder");
  if (!S_ISDIR(st.st_mode)) return NamesFolderThat(name, value, "is not a folder");
  return "";
}

std::string CurrentFolderProblem(CurrentFolder how, int letter, int spare) {
  const std::string drive = std::string(1, static_cast<char>('A' + letter)) + ":";
  std::string text;
  if (how == CurrentFolder::kTooDeep) {
    text = "the current folder is too deep for DOS: its directory on " + drive +
           " is longer than the 63 characters DOS holds; mapping a deeper folder as a drive helps";
  } else if (how == CurrentFolder::kUnreachable) {
    text = "the current folder cannot be reached from the root of " + drive +
           " (a folder on the way cannot be read); mapping it as a drive helps";
  } else {
    return "";
  }
  if (spare >= 0) {
    text += std::string(", as ") + std::string(kDriveVariablePrefix) +
            static_cast<char>('A' + spare) + "=\"$PWD\" does";
  }
  return text;
}

}  // namespace orlix::vdos
