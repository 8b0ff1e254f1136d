# orlix.com: the host g++ generating 16-bit real-mode code for the 386,
# freestanding, linked by our own script with nothing but our own code.
# -m16 makes 32-bit code with operand- and address-size prefixes, which the
# 386 runs in real mode; cmake/dos16.cmake adds the rest of the flags.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_CXX_FLAGS_INIT "-m16 -march=i386 -ffreestanding -fno-exceptions -fno-rtti")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-nostdlib -static -no-pie")
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
