// The framework library; its pieces live beside this file.
