// The preview page: builds a shader tree from the classes the server describes.
