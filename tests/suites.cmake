quelbin_suite(test_platform_text  platform/text  platform_text)
quelbin_suite(test_platform_dos   platform/dos   platform_dos)
