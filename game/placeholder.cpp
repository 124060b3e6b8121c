// The game; its pieces live in run/, screens/, shop/ and scenes/.
