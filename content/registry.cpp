// Scenes and templates register themselves from their own files.
