// placeholder until the virtual DOS lands
int main() { return 0; }
