// The publisher SDK layer; its pieces live beside this file.
