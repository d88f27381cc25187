# Warning flags shared by every target of ours.
add_library(vk_warnings INTERFACE)
target_compile_options(vk_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
  -Wsign-conversion -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual -Wnull-dereference)
# g++ 12 at -O2/-O3 reports -Wrestrict on ordinary std::string concatenation inside
# libstdc++ (GCC bug 105329); it says nothing about our code.
target_compile_options(vk_warnings INTERFACE
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
if(VK_WARNINGS_AS_ERRORS)
  target_compile_options(vk_warnings INTERFACE -Werror)
endif()
