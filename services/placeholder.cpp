// Stand-ins for the outside services; their pieces live beside this file.
