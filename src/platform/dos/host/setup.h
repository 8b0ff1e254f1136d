// The checks of the virtual DOS's own set-up: the drive variables and the
// host's current directory. Each check gives the text of what is wrong,
// naming the cause, or an empty text. Only the files of this folder include
// it.
#pragma once

#include <string>
#include <string_view>

namespace orlix::vdos {

inline constexpr std::string_view kDriveVariablePrefix = "ORLIX_DRIVE_";

// The first variable of the environment whose name begins with the drive
// prefix but does not go on with exactly one letter A-Z; empty when none.
std::string InvalidDriveVariable(char** environment);

// What is wrong with the value of a drive variable, as typed: empty, or a
// host path that does not lead to a folder.
std::string DriveValueProblem(std::string_view variable, const char* value);

// How the host's current directory came through its drive.
enum class CurrentFolder { kReached, kTooDeep, kUnreachable };

// The text for a current directory that DOS cannot hold; letter is its
// drive, spare the lowest letter from C: on that no variable maps (-1 when
// every one is mapped), offered as the drive to map it as.
std::string CurrentFolderProblem(CurrentFolder how, int letter, int spare);

}  // namespace orlix::vdos
