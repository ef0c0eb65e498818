"""The end-to-end harness: a headless X desktop with a tray, the emulated
mouse, the real program, and the means to drive and observe them."""
