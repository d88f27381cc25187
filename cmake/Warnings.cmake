# Warning flags shared by every target of ours.
add_library(vk_warnings INTERFACE)
target_compile_options(vk_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(VK_WARNINGS_AS_ERRORS)
  target_compile_options(vk_warnings INTERFACE -Werror)
endif()
