// The DOS runtime's error number and the one place where DOS error codes
// become error numbers. Internal to platform/dos/.
#pragma once

namespace orlix::rt {

// Error numbers this runtime sets itself, with the usual C library values.
inline constexpr int kENOENT = 2;
inline constexpr int kEIO = 5;
inline constexpr int kEBADF = 9;
inline constexpr int kENOMEM = 12;
inline constexpr int kEACCES = 13;
inline constexpr int kEBUSY = 16;
inline constexpr int kEEXIST = 17;
inline constexpr int kEXDEV = 18;
inline constexpr int kENODEV = 19;  // the DOS build's "no such drive"
inline constexpr int kEINVAL = 22;
inline constexpr int kEMFILE = 24;
inline constexpr int kENOSPC = 28;  // a full disk: DOS wrote fewer bytes than asked
inline constexpr int kEROFS = 30;
inline constexpr int kENAMETOOLONG = 36;

// The error number for a DOS error code (kernel.h's kErr...).
int MapDosError(int dosCode);

// Sets the error number from a DOS error code.
void SetDosError(int dosCode);

}  // namespace orlix::rt
