# Builds with clang and its C++ compiler instead of the system's default:
#   cmake -S . -B build-clang -DCMAKE_TOOLCHAIN_FILE=cmake/clang-toolchain.cmake
# (the same as CC=clang CXX=clang++ in the environment of a first configure).
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
