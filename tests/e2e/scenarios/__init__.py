"""End-to-end scenarios; every module here is loaded and each function
decorated with @scenario becomes one CTest test named e2e.<function>."""
