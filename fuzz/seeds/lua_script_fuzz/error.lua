Wait()
error("stopped")
